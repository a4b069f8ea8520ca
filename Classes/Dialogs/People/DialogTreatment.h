#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/GridView.h"
#include "Platform/ADHelper.h"

/// Heals all the wounded at once, for diamonds or an ad. Its list and price are those of the moment it was shown.
class DialogTreatment : public Dialog, public hx::EventListener, public Shared<DialogTreatment> {
public:
    bool init();
    void show(engine::Node* parent);

    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    using Dialog::show;
    void refreshData();
    void refreshTime();
    void onBtnClick(engine::Widget* sender);
    void onAdComplate(int result);

    GridView* m_grid = nullptr;
    RewardedAd m_ad;
};
