#pragma once

#include <array>
#include <memory>
#include <string>

// The wrapper around a distribution channel's kit for accounts and payment. A kit calls the notifiers on a thread of
// its own.

struct GameRoleInfo {
    std::string serverID, serverName, gameRoleName, gameRoleID;
    std::string gameBalance, vipLevel, gameUserLevel, partyName, roleCreateTime;
    std::array<std::string, 8> spare;  // no kit reads these
};

struct OrderInfo {
    std::string goodsID, goodsName;
    std::string cpOrderID;  // the game's own number for the order
    std::string callbackUrl, extrasParams;
    double price = 0;
    std::string goodsDesc, spare;
    double amount = 0;
    int count = 0;
};

struct InitNotifier {
    virtual ~InitNotifier() = default;
    virtual void onInitSuccess() = 0;
    virtual void onInitFailed() = 0;
};

struct LogoutNotifier {
    virtual ~LogoutNotifier() = default;
    virtual void onLogoutSuccess() = 0;
    virtual void onLogoutFailed() = 0;
};

struct SwitchAccountNotifier {
    using Text = const std::string&;
    virtual ~SwitchAccountNotifier() = default;
    virtual void onSwitchAccountSuccess(Text userId, Text userName, Text token) = 0;
    virtual void onSwitchAccountCancel() = 0;
    virtual void onSwitchAccountFailed() = 0;
};

struct PayNotifier {
    using Text = const std::string&;
    virtual ~PayNotifier() = default;
    virtual void onPaySuccess(Text channelOrder, Text gameOrder, Text extras) = 0;
    virtual void onPayCancel(Text gameOrder, Text reason) = 0;
    virtual void onPayFailed(Text gameOrder, Text reason) = 0;
};

struct ExitNotifier {
    virtual ~ExitNotifier() = default;
    virtual void onExitSuccess() = 0;
    virtual void onExitFailed() = 0;
};

/// What a host with a store supplies. It answers through `ChannelSDK::notifiers()`.
struct ChannelStore {
    virtual ~ChannelStore() = default;
    virtual void updateRole(const GameRoleInfo& role, bool isNew) = 0;
    virtual void pay(const OrderInfo& order, const GameRoleInfo& role) = 0;
    virtual void logout() = 0;
};

/// Without a store, as on the desktop, every payment fails and every log-out succeeds.
class ChannelSDK {
public:
    /// Each is null until the game has registered it, which it does before it makes a call.
    struct Notifiers {
        std::unique_ptr<InitNotifier> init;
        std::unique_ptr<LogoutNotifier> logout;
        std::unique_ptr<SwitchAccountNotifier> switchAccount;
        std::unique_ptr<PayNotifier> pay;
        std::unique_ptr<ExitNotifier> exit;
    };

    // For the game
    static void setInitNotifier(std::unique_ptr<InitNotifier> notifier);
    static void setLogoutNotifier(std::unique_ptr<LogoutNotifier> notifier);
    static void setSwitchAccountNotifier(std::unique_ptr<SwitchAccountNotifier> notifier);
    static void setPayNotifier(std::unique_ptr<PayNotifier> notifier);
    static void setExitNotifier(std::unique_ptr<ExitNotifier> notifier);
    static void updateRoleInfoWith(const GameRoleInfo& role, bool isNew);
    static void pay(const OrderInfo& order, const GameRoleInfo& role);
    static void logout();

    // For the host
    /// The store stays the caller's; null takes it away.
    static void setStore(ChannelStore* store);
    static const Notifiers& notifiers();
    /// The player has answered the channel's own question whether to leave; a yes ends the program.
    static void reportExit(bool confirmed);
};
