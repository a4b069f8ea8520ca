/*
 * Runs the settings dialog: music, full screen, language, log-out, the player's name and the
 * binding of the account to a device. The buttons share onBtnClick, which tells them apart by
 * name. Questions and inputs open over the dialog's parent, and their callbacks, wrapped by kept,
 * hold the dialog until they are done with. A new language, a log-out and a restored account each
 * end by raising EVT_SCENE_RESTART. A new name goes to the game server instead, and its result
 * comes back through handleEvent.
 */
#include "Scenes/OptionDlg.h"

#include "Common/MusicManager.h"
#include "Common/NameText.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Net/GameNetMessage.h"
#include "Platform/GamePlatform.h"
#include "Scenes/MainScene.h"
#include "Scenes/UpdateScene.h"
#include "engine/io/Settings.h"
#include "engine/render/Display.h"

using namespace engine;

namespace {

enum RenameResult { RENAMED = 0, NAME_TAKEN = -1, NAME_NOT_ALLOWED = -3, NAME_UNCHANGED = -4 };

// Used both to mark the current language in init and to recognise a tap in onBtnClick, so a
// further language needs a row here and a button of that name in the layout.
constexpr std::pair<const char*, const char*> LANGUAGE_BUTTONS[] = {{"btn_setlang_en", Language::English},
                                                                    {"btn_setlang_zh", Language::Chinese},
                                                                    {"btn_setlang_hant", Language::ChineseHant}};

const char* renameText(int result) {
    switch (result) {
        case RENAMED: return "S_CHANGENAME_RET_0";
        case NAME_TAKEN: return "S_CHANGENAME_RET_1";
        case NAME_NOT_ALLOWED: return "S_CHANGENAME_RET_3";
        case NAME_UNCHANGED: return "S_CHANGENAME_RET_4";
        // Takes -2 and codes without a case of their own. onInputNewName shows the same text for a
        // name of the wrong length.
        default: return "S_CHANGENAME_RET_2";
    }
}

}  // namespace

bool OptionDlg::init() {
    if (!initWithCSBFile("dlg_setup.csb")) return false;
    const std::function<void(Widget*)> handler = std::bind_front(&OptionDlg::onBtnClick, this);
    for (const char* name : {"btn_setlang", "btn_bindingdevice", "btn_exitgame", "btn_music", "btn_fullscreen",
                             "btn_changename", "btn_bind_old", "btn_bind_new", "btn_leave"}) {
        ui().onSilentTap(name, handler);
    }
    for (const auto& [button, language] : LANGUAGE_BUTTONS) {
        // The mark is set only here, because a change of language restarts the scene instead of
        // refreshing the dialog.
        ui().onSilentTap(button, handler).in(button).setVisible("img_chosen", language == LStrings::m_curLanguage);
    }
    // Both panels have a button called "btn_back", so each is looked up inside its own panel.
    for (const char* panel : {"Panel_1", "Panel_2"})
        ui().setVisible(panel, false).in(panel).onSilentTap("btn_back", handler);
    return true;
}

void OptionDlg::onShow() {
    Dialog::onShow();
    addEventListener(EVT_CHANGE_NAME_RESULT);
    // Goes through setMusic so that the button, the mute and the stored setting agree from the
    // start. Music is on when nothing has been stored yet.
    setMusic(settings().getBool(SETTING_MUSIC, true));
    showFullScreen();
    // The mode can also change without this dialog's button, so it is polled while the dialog
    // runs; the button is touched only when the mode differs from the one last shown.
    schedule("full_screen", 0, [this](float) {
        if (display().isFullScreen() != m_fullScreenShown) showFullScreen();
    });
}

bool OptionDlg::onClose() {
    removeAllEventListenerWithThis();
    // The binding's callbacks hold a bare pointer to the dialog, unlike those made by kept, so the
    // binding is cancelled before the dialog goes.
    m_binding.cancel();
    return Dialog::onClose();
}

void OptionDlg::onEscape() {
    for (const char* panel : {"Panel_1", "Panel_2"}) {
        // Escape closes an open panel first; the dialog itself gets it only when neither panel is
        // visible.
        if (Node* page = ui().get<Node>(panel); page && page->isVisible()) return page->setVisible(false);
    }
    Dialog::onEscape();
}

void OptionDlg::onBtnClick(Widget* sender) {
    const std::string& name = sender->name();
    // Hides whatever holds the button, so "btn_back" has to stay a direct child of its panel.
    if (name == "btn_back") sender->parent()->setVisible(false);
    if (name == "btn_exitgame") askToExit();
    if (name == "btn_music") setMusic(!m_musicOn);
    // The button is brought up to date at once, without waiting for the next poll.
    if (name == "btn_fullscreen") display().setFullScreen(!display().isFullScreen()), showFullScreen();
    if (name == "btn_leave") MainScene::askToLeave(parent());
    if (name == "btn_changename") askForName();
    if (name == "btn_setlang") ui().setVisible("Panel_1", true);
    if (name == "btn_bindingdevice") ui().setVisible("Panel_2", true);
    // beginBinding comes last in the condition because it shows the waiting text and marks the
    // binding as busy. When it returns false, one is already under way and no second one is
    // started.
    if (name == "btn_bind_old" && beginBinding("S_BINGING_BEGIN"))
        m_binding.bind(std::bind_front(&OptionDlg::bindingdeviceCallback, this));
    if (name == "btn_bind_new" && beginBinding("S_RESTOREACCOUNT_BEGIN"))
        m_binding.restore(std::bind_front(&OptionDlg::restoreAccountCallback, this));
    for (const auto& [button, language] : LANGUAGE_BUTTONS) {
        if (name == button) chooseLanguage(language);
    }
}

template <class... Args>
std::function<void(Args...)> OptionDlg::kept(void (OptionDlg::*handler)(Args...)) {
    // The RefPtr keeps the dialog alive for as long as the callback exists. A question can be
    // answered after the dialog was closed, and with a bare pointer the handler would then run on
    // a destroyed object.
    return [self = RefPtr(this), handler](Args... args) { (*self.*handler)(args...); };
}

void OptionDlg::tell(const char* textKey, void (OptionDlg::*onClosed)(int)) {
    // Shown over the parent, so the message does not depend on this dialog staying open.
    showNew<MessageDialog>(parent(), LStrings::get("S_TITLE_INFO"), LStrings::get(textKey), kept(onClosed));
}

void OptionDlg::setMusic(bool on) {
    m_musicOn = on;
    settings().setBool(SETTING_MUSIC, on);
    MusicManager::getInstance()->setMute(!on);
    if (auto* button = ui().get<Button>("btn_music")) {
        // Grey means off, here and on the full-screen button.
        button->setGrey(!on);
        button->setTitle(LStrings::get(on ? "S_MUSIC_ON" : "S_MUSIC_OFF"));
    }
}

void OptionDlg::showFullScreen() {
    // Reads the display's actual mode, not the one asked for, so the button stays true if a switch
    // did not happen. The value is kept for the poll in onShow to compare with.
    m_fullScreenShown = display().isFullScreen();
    if (auto* button = ui().get<Button>("btn_fullscreen")) {
        button->setGrey(!m_fullScreenShown);
        button->setTitle(LStrings::get(m_fullScreenShown ? "S_FULLSCREEN_ON" : "S_FULLSCREEN_OFF"));
    }
}

// Language

void OptionDlg::chooseLanguage(const char* language) {
    // Kept in a member, because the answer to the question carries only its result.
    m_chosenLanguage = language;
    tell("S_CHANGELANG_MSG", &OptionDlg::handleChangeLangCallback);
}

void OptionDlg::handleChangeLangCallback(int result) {
    if (result != MessageDialog::CONFIRMED || m_chosenLanguage == LStrings::m_curLanguage) return;
    // Set before the restart is raised, so that the new scene is built with the new texts.
    LStrings::setLanguage(m_chosenLanguage);
    hx::raise(this, EVT_SCENE_RESTART);
}

// Logging out

void OptionDlg::askToExit() {
    MessageDialog::askShared(parent(), LStrings::get("S_TITLE_INFO"), LStrings::get("S_INFO_LOGOUT"),
                             "S_OPTION_LOGOUT", kept(&OptionDlg::onExitGameCallback));
}

void OptionDlg::onExitGameCallback(int result) {
    if (result != MessageDialog::CONFIRMED) return;
    std::string account, authString;
    GamePlatform::getLocalAccount(account, authString);
    // The name is kept and only the auth string emptied. LoginLayer then finds no usable key and
    // opens the account dialog, which still treats the player as a known one.
    GamePlatform::setLocalAccount(account, "");
    hx::raise(this, EVT_SCENE_RESTART);
}

// The player's name

void OptionDlg::askForName() {
    auto* input = InputDialog::showShared(parent(), kept(&OptionDlg::onInputNewName), LStrings::get("S_OK").c_str());
    if (!input) return;
    TextField* field = input->field();
    field->setPlaceholder(LStrings::get("S_OPTION_ASK_NAME"));
    // Measured as the server measures it, so that a name in wide letters counts as many letters as it shows.
    field->setMaxLength(names::LONGEST_NAME, names::nameLength);
    // A name that the server refused comes back, to be mended rather than typed again.
    field->setText(m_refusedName);
    // Selected after the text is set, so that typing replaces the refused name as a whole.
    field->selectAll();
}

void OptionDlg::onInputNewName(bool confirmed, const std::string& name) {
    if (!confirmed) return;
    if (!names::hasNameLength(name)) {
        // The input dialog stays open with what was typed, so the player can correct it; nothing
        // is sent. It may be gone already, hence the test.
        if (InputDialog::m_instance) InputDialog::m_instance->keepOpen();
        return toastText("S_CHANGENAME_RET_2");
    }
    // Kept before the request goes out. handleEvent clears it on success, so after any other
    // result askForName offers it again.
    m_refusedName = name;  // until the server takes it
    GameNetMessage::getInstance()->reqChangeName(name);
}

std::string OptionDlg::knownNameKey() {
    const GameData* data = GameData::getInstance();
    // One entry for each server and character: server index 2 and character 1234 give
    // "name_known_2:1234".
    return engine::format("name_known_%d:%u", data->m_gameServerIndex, data->m_stdData.m_chrId);
}

void OptionDlg::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_CHANGE_NAME_RESULT) return;
    if (event.p1 == RENAMED) {
        // Takes the name from GameData, which therefore has to hold the new one by the time this
        // event is raised. This happens even when the dialog is no longer on the stage; only the
        // toast depends on that.
        engine::settings().setString(knownNameKey(), GameData::getInstance()->m_stdData.m_chrName);
        m_refusedName.clear();
    }
    // One that left with its scene was never closed, and a shared dialog may still hold it.
    if (isRunning()) toastText(renameText(static_cast<int>(event.p1)));
}

// Device binding

bool OptionDlg::beginBinding(const char* textKey) {
    // Sets the flag and returns what it was. The first call gets false, shows the given text and
    // returns true; a call before the answer gets true, shows "S_BINGING" and returns false. The
    // flag is cleared in the two callbacks.
    const bool busy = std::exchange(m_bindingBusy, true);
    GameMessage::getInstance()->showWaiting(WaitingFor::DEVICE_BINDING, LStrings::get(busy ? "S_BINGING" : textKey));
    return !busy;
}

template <class... Args>
void OptionDlg::answerBinding(const char* textKey, const Args&... args) {
    // Without arguments the text is taken as it is, and not run through the formatter.
    GameMessage::getInstance()->answer(
        WaitingFor::DEVICE_BINDING, sizeof...(args) == 0 ? LStrings::get(textKey) : LStrings::format(textKey, args...));
}

void OptionDlg::bindingdeviceCallback(int code) {
    switch (code) {
        case DeviceBinding::DONE: answerBinding("S_BINDINGDEVICE_OK"); break;
        case DeviceBinding::DEVICE_IN_USE: answerBinding("S_BINDINGDEVICE_FAIL_1003"); break;
        case DeviceBinding::ACCOUNT_BOUND: answerBinding("S_BINDINGDEVICE_FAIL_1004"); break;
        case DeviceBinding::KEPT_BY_PASSWORD: answerBinding("S_BINDINGDEVICE_FAIL_1005"); break;
        // Codes without a text of their own are shown with their number.
        default: answerBinding("S_BINDINGDEVICE_FAIL", code);
    }
    // Reached from each case. If the flag stayed set, later taps would only repeat that a binding
    // is under way.
    m_bindingBusy = false;
}

void OptionDlg::restoreAccountCallback(int code, const std::string& account, const std::string& authString) {
    if (code == DeviceBinding::DONE) {
        answerBinding("S_RESTOREACCOUNT_OK");
        // Stored before the message is shown, so the restart that follows it logs in with the
        // restored account.
        GamePlatform::setLocalAccount(account, authString);
        tell("S_RESTOREACCOUNT_OK", &OptionDlg::restoreAccountOKDialog);
    } else if (code == DeviceBinding::NOTHING_TO_RESTORE) {
        answerBinding("S_RESTOREACCOUNT_FAIL_1002");
    } else if (code == DeviceBinding::KEPT_BY_PASSWORD) {
        answerBinding("S_RESTOREACCOUNT_FAIL_1005");
    } else {
        answerBinding("S_RESTOREACCOUNT_FAIL", code);
    }
    m_bindingBusy = false;
}

// The result is ignored: the stored account has already been replaced, so the scene starts over
// however the message was closed.
void OptionDlg::restoreAccountOKDialog(int) { hx::raise(this, EVT_SCENE_RESTART); }
