#pragma once

#include "Dialogs/Framework/Dialog.h"

/// What the three reports on an unlock or a level-up share: a looping animation, and "btn_ok", which closes with 0.
class HeroPopup : public Dialog {
public:
    void onShow() override;

protected:
    bool initPopup(const std::string& csbPath);
    virtual void onBtnClick(engine::Widget* /*sender*/) { closeWith(0); }
    /// For a moment after it opens, during which its background does not close it either.
    bool mayBeDoubleTap() const { return !m_closeOnTouchBG; }
};

/// Greets a hero who has just been unlocked.
class DialogHeroGet : public HeroPopup {
public:
    bool init() { return initPopup("ui/dlg_hero_get.csb"); }
    void show(engine::Node* parent, int heroId, int level);

private:
    using Dialog::show;
};

/// Marks a milestone level.
class DialogHeroOK : public HeroPopup {
public:
    bool init() { return initPopup("ui/dlg_hero_ok.csb"); }
    void show(engine::Node* parent, int /*heroId*/, int /*level*/) { Dialog::show(parent); }

private:
    using Dialog::show;
};

/// Reports a failed roll, and offers another for an ad.
class DialogHeroFail : public HeroPopup {
public:
    static constexpr int RETRY = 1;

    bool init();

private:
    void onBtnClick(engine::Widget* sender) override;
};
