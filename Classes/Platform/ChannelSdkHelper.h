#pragma once

#include <string>

/// The game's side of ChannelSDK, for a build that is sold through a channel. This one never starts it.
/// A payment grants nothing here: the channel tells the game server.
class ChannelSdkHelper {
public:
    using Text = const std::string&;

    static ChannelSdkHelper* getInstance();
    virtual ~ChannelSdkHelper() = default;

    /// Registers the notifiers.
    void init();
    void uploadRole(int serverId, Text serverName, int roleId, Text roleName, Text roleCreateTime, int level);
    void pay(int serverId, Text serverName, int roleId, Text roleName, int level, Text goodsId, Text goodsName,
             int gameGoldCount, int amountInCents, Text extras, Text callbackUrl);
    void logout();

    // The notifiers run these on the main thread.
    /// Forgets the account and what was stored for it, and restarts.
    void onLogout();
    void onPaySuccess();
    void onPayCancel();
    void onPayFailed();

    /// Makes the next role report that of a new role.
    bool m_isCreateRole = false;

private:
    static ChannelSdkHelper* _instance;
};
