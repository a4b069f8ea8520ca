#include "desktop/AdCard.h"

#include <limits>
#include <thread>

#include "Common/LStrings.h"
#include "Dialogs/Framework/Dialog.h"
#include "Platform/ADHelper.h"
#include "engine/core/Clock.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace desktop {
namespace {

constexpr const char* CARD_NAME = "ad_card";
constexpr int64_t AD_MILLIS = ADHelper::MIN_VIEWING_SECONDS * 1000;

/// On another thread, as a phone's ad reports. Waiting for it keeps the codes in order.
void report(TTAdHelper::Code code) {
    std::thread(Java_com_Brightmere_game_TTAdHelper_onAdComplate, nullptr, nullptr, code).join();
}

class AdCard : public Node {
public:
    bool init() {
        Widget* layout = loadLayout("ui/ad_card.csb");
        if (!layout) return false;
        setName(CARD_NAME);
        addChild(layout);
        Dialog::setTextStyle(layout);
        Widgets(this).onSilentTap("ad_close", [this] { removeFromParent(); });
        closeOnEscape(*this, [this] { return removeFromParent(), true; });
        // Once the reward is earned, closing collects it, which is what the card asks for; before, there is nothing to
        // press, and the dialog under it must wait.
        pressOnEnter(*this, [this] {
            if (monotonicMillis() >= m_endMillis) removeFromParent();
            return true;
        });
        scheduleUpdate();
        update(0);
        return true;
    }

    void update(float) override {
        const int64_t left = std::max<int64_t>(0, m_endMillis - monotonicMillis());
        Widgets(this)
            .setPercent("ad_progress", 100.f * static_cast<float>(AD_MILLIS - left) / AD_MILLIS)
            .setText("ad_countdown", left > 0 ? LStrings::format("S_ADCARD_WAIT", static_cast<int>((left + 999) / 1000))
                                              : LStrings::get("S_ADCARD_EARNED"))
            .setVisible("ad_earned", left == 0);
        if (left > 0) return;
        unscheduleUpdate();
        report(TTAdHelper::REWARD_EARNED);
    }

    // Also when its scene goes.
    void onExit() override {
        Node::onExit();
        report(TTAdHelper::CLOSED);
        removeFromParent();
    }

private:
    const int64_t m_endMillis = monotonicMillis() + AD_MILLIS;
};

}  // namespace

void installAds() {
    HostBridge::define(TTAdHelper::PLAY_REWARD_VIDEO, [](const std::string&) {
        if (Scene* scene = stage().runningScene()) {
            scene->removeChild(scene->childByName(CARD_NAME));
            scene->addChild(make<AdCard>(), std::numeric_limits<int>::max());
        }
        return std::string();
    });
}

}  // namespace desktop
