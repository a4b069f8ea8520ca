/*
 * Passes the game's account and payment calls to the attached store and keeps the notifiers that
 * carry the answers back. There is one store and one set of notifiers for the whole program.
 * Without a store, pay and logout answer through the notifiers before they return.
 */
#include "Platform/ChannelSDK.h"

#include "engine/core/Scheduler.h"
#include "engine/scene/Stage.h"

namespace {

ChannelSDK::Notifiers registered;
ChannelStore* attachedStore = nullptr;

}  // namespace

// The notifier is owned here from now on, and registering another destroys it.
void ChannelSDK::setInitNotifier(std::unique_ptr<InitNotifier> notifier) { registered.init = std::move(notifier); }
void ChannelSDK::setLogoutNotifier(std::unique_ptr<LogoutNotifier> notifier) {
    registered.logout = std::move(notifier);
}
void ChannelSDK::setSwitchAccountNotifier(std::unique_ptr<SwitchAccountNotifier> notifier) {
    registered.switchAccount = std::move(notifier);
}
void ChannelSDK::setPayNotifier(std::unique_ptr<PayNotifier> notifier) { registered.pay = std::move(notifier); }
void ChannelSDK::setExitNotifier(std::unique_ptr<ExitNotifier> notifier) { registered.exit = std::move(notifier); }

void ChannelSDK::updateRoleInfoWith(const GameRoleInfo& role, bool isNew) {
    if (attachedStore) attachedStore->updateRole(role, isNew);
}

void ChannelSDK::pay(const OrderInfo& order, const GameRoleInfo& role) {
    if (attachedStore) return attachedStore->pay(order, role);
    // The order's own number goes back, so the game can tell which payment failed.
    if (registered.pay) registered.pay->onPayFailed(order.cpOrderID, "no store");
}

void ChannelSDK::logout() {
    if (attachedStore) return attachedStore->logout();
    if (registered.logout) registered.logout->onLogoutSuccess();
}

void ChannelSDK::setStore(ChannelStore* store) { attachedStore = store; }
const ChannelSDK::Notifiers& ChannelSDK::notifiers() { return registered; }

void ChannelSDK::reportExit(bool confirmed) {
    if (registered.exit) confirmed ? registered.exit->onExitSuccess() : registered.exit->onExitFailed();
    // Posted, since the kit may report from its own thread.
    if (confirmed) engine::scheduler().runOnMainThread([] { engine::stage().quit(); });
}
