/*
 * Runs the form that logs a player in or registers one. Each field is a button: askFor opens an
 * input dialog for it, and the handler named in ENTRIES puts the answer into m_uname, m_pwd or
 * m_rePwd. doLogin and doReg check those members and pass them to send, and both replies end in
 * handleReply, which stores the issued key, closes the form and calls m_onLoginSuccess, or tells
 * why it failed. m_busy is set from send until handleReply and keeps the buttons other than Back
 * from acting meanwhile.
 */
#include "Scenes/LoginDialog.h"

#include "Common/NameText.h"
#include "Common/ServerUrls.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Platform/GamePlatform.h"
#include "Scenes/SceneManager.h"
#include "Scenes/WebReply.h"

using namespace engine;

namespace {

/// An emptied password shows the field's hint again, as an untouched one does.
std::string hidden(const std::string& password) { return password.empty() ? "" : "******"; }
// Codes from -1 down to this one have a text each, found by their number. Those below it share the
// text that ends in "0", which is given the code to show.
constexpr int LOWEST_NAMED_CODE = -100;

/// False when the reply lacks a part of it.
bool storeAccount(const WebReply& reply) {
    // The three are looked up before anything is stored, so a reply that lacks one leaves the
    // stored account as it was.
    const std::string *name = reply.text("uname"), *key = reply.text("authkey");
    const int* issued = reply.number("dt");
    if (!name || !key || !issued) return false;
    // The form that LoginLayer takes apart again at the bar: the key "abcdef" with a dt of 17 is
    // stored as "abcdef|17".
    GamePlatform::setLocalAccount(*name, fmt::sprintf("%s|%d", *key, *issued));
    return true;
}

}  // namespace

bool LoginDialog::init() {
    m_closeOnTouchBG = false;
    if (!initWithCSBFile("dlg_login.csb")) return false;
    for (const char* name :
         {"btn_login", "btn_regok", "btn_regcancel", "btn_reg", "btn_uname", "btn_pwd", "btn_repwd", "btn_back"}) {
        ui().onSilentTap(name, [this](Widget* sender) { onBtnClick(sender); });
    }
    // Nobody has logged in on this device yet, so there is nobody to welcome back.
    std::string account, authString;
    // Only the name counts here. Logging out in OptionDlg empties the auth string but keeps the
    // name, so such a player is still greeted as a known one.
    GamePlatform::getLocalAccount(account, authString);
    if (account.empty()) ui().setText("text_welcome", LStrings::get("S_ACCOUNT_WELCOME_NEW"));
    showLogin();
    return true;
}

bool LoginDialog::onClose() {
    removeAllEventListenerWithThis();
    return Dialog::onClose();
}

void LoginDialog::onEscape() {
    // A layout without this node counts as showing the log-in, so Escape then leaves for the start
    // screen.
    const Node* registration = ui().get<Node>("node_reg");
    registration && registration->isVisible() ? showLogin() : goBack();
}

void LoginDialog::goBack() { SceneManager::getInstance()->runScene(SCENE_START, true); }

// The two nodes are switched together, since onEscape tells from node_reg alone which page is
// open.
void LoginDialog::showLogin() { ui().setVisible("node_login", true).setVisible("node_reg", false); }
void LoginDialog::showReg() { ui().setVisible("node_login", false).setVisible("node_reg", true); }

void LoginDialog::onBtnClick(Widget* sender) {
    const std::string& name = sender->name();
    // Handled before the m_busy check, so the player can leave while a request is still
    // unanswered.
    if (name == "btn_back") return playButtonSound(), goBack();
    if (m_busy) return;
    for (int entry = 0; entry < std::ssize(ENTRIES); ++entry) {
        if (name == ENTRIES[entry].button) askFor(entry);
    }
    if (name == "btn_reg") showReg();
    if (name == "btn_regcancel") showLogin();
    if (name == "btn_regok") doReg();
    if (name == "btn_login") doLogin();
}

// Typing

const LoginDialog::Entry LoginDialog::ENTRIES[3] = {
    {"btn_uname", "S_ACCOUNT_ASK_NAME", &LoginDialog::onInputUname, &LoginDialog::m_uname, false},
    {"btn_pwd", "S_ACCOUNT_ASK_PWD", &LoginDialog::onInputPwd, &LoginDialog::m_pwd, true},
    {"btn_repwd", "S_ACCOUNT_ASK_REPWD", &LoginDialog::onInputRePwd, &LoginDialog::m_rePwd, true},
};

void LoginDialog::askFor(int entry) {
    const Entry& asked = ENTRIES[entry];
    const std::string ok = LStrings::get("S_OK");  // as every other input dialog says it
    auto* input = showNew<InputDialog>(this, std::bind_front(asked.handler, this), ok.c_str());
    if (!input) return;
    TextField* field = input->field();
    field->setPlaceholder(LStrings::get(asked.promptKey));
    field->setMasked(asked.masked);
    // The account's name becomes the player's, so the field takes no more than a name may have.
    if (asked.value == &LoginDialog::m_uname) field->setMaxLength(names::LONGEST_NAME, names::nameLength);
    field->setText(this->*asked.value);
    field->selectAll();
    // The index is captured by value, since the lambda runs after askFor has returned.
    input->onTab([this, entry](bool backward) { askForNext(entry, backward); });
    // Enter in a field sends the form, as Log in or Register does, as on any desktop form.
    input->onEnterSends([this] {
        if (Button* main = isOpen() ? mainButton() : nullptr) main->tapInPlace();
    });
}

// Goes round the entries, starting beside the current one, and opens the first whose button is
// shown. With btn_repwd hidden, Tab from the password (1) tries 2, skips it, and gets (1 + 2) % 3
// = 0, the name. Backward from 0 it tries 2 and then 1; adding count - step instead of subtracting
// step keeps the sum from going below zero. When no other field is shown, nothing opens.
void LoginDialog::askForNext(int entry, bool backward) {
    const int count = static_cast<int>(std::ssize(ENTRIES));
    for (int step = 1; step < count; ++step) {
        const int next = (entry + (backward ? count - step : step)) % count;
        if (const Node* button = ui().get<Node>(ENTRIES[next].button); button && button->isShown())
            return askFor(next);
    }
}

// The hint lies inside the button and shows just while the text is empty, so both have to be set
// together.
void LoginDialog::showEntry(const std::string& button, const std::string& text) {
    ui().setText(button, text).in(button).setVisible("text_hint", text.empty());
}

void LoginDialog::onInputUname(bool confirmed, const std::string& text) {
    // A cancelled input leaves the earlier name in place.
    if (!confirmed) return;
    m_uname = text;
    for (char& letter : m_uname) {
        // Only the bytes of A to Z change, so letters of several bytes in UTF-8 stay whole:
        // "PlayerOne" becomes "playerone".
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    // Accounts are without case: the player is told so when a capital was typed, rather than finding it gone.
    if (m_uname != text) toastText("S_ACCOUNT_NO_CASE", m_uname);
    showEntry("btn_uname", m_uname);
}

void LoginDialog::onInputPwd(bool confirmed, const std::string& text) {
    if (!confirmed) return;
    m_pwd = text;
    // The field gets the same six stars for a password of any length, so it does not show how long
    // the password is.
    showEntry("btn_pwd", hidden(m_pwd));
}

void LoginDialog::onInputRePwd(bool confirmed, const std::string& text) {
    if (!confirmed) return;
    m_rePwd = text;
    showEntry("btn_repwd", hidden(m_rePwd));
}

// The account server

void LoginDialog::doLogin() {
    // Counted in bytes: "anna" is refused with 4, while two Chinese letters of three bytes each
    // pass.
    if (m_uname.size() < SHORTEST) return toastText("S_LOGIN_FAIL_1");
    if (m_pwd.size() < SHORTEST) return toastText("S_LOGIN_FAIL_2");
    send("/login.php", &LoginDialog::onLoginWebResponse);
}

void LoginDialog::doReg() {
    // The account's name becomes the player's, so it follows the rule of a player's name.
    if (!names::hasNameLength(m_uname) || !names::isDrawableName(m_uname)) return toastText("S_REGFAIL_1");
    if (m_pwd.size() < SHORTEST) return toastText("S_REGFAIL_2");
    // The repeated password is compared here and goes no further: send leaves it out of the query.
    if (m_pwd != m_rePwd) return toastText("S_REGFAIL_3");
    send("/reg.php", &LoginDialog::onRegWebResponse);
}

void LoginDialog::send(const char* page, void (LoginDialog::*handler)(const HttpResponse&)) {
    // Set before the request is made, so that handleReply is sure to clear it afterwards.
    m_busy = true;
    // Encoded, because a "&" or "=" in a name or password would otherwise split the query: "a&b"
    // is sent as "a%26b".
    const std::string query = "?uname=" + Common::UrlEncode(m_uname) + "&pwd=" + Common::UrlEncode(m_pwd);
    requestFor(this, AUTH_SERVER_URL + page + query, std::bind_front(handler, this));
}

void LoginDialog::handleReply(const HttpResponse& response, const std::string& failurePrefix) {
    m_busy = false;
    const WebReply reply(response);
    // The account is stored only when the code is OK. If a part of it is missing, the OK turns
    // into MALFORMED, so the form does not report a success without a stored key.
    const int code = reply.code() == WebReply::OK && !storeAccount(reply) ? WebReply::MALFORMED : reply.code();
    if (code == WebReply::OK) {
        close();
        if (m_onLoginSuccess) m_onLoginSuccess();
    } else if (code < LOWEST_NAMED_CODE) {
        toastText(failurePrefix + "0", code);
    } else if (code < 0) {
        // The sign is dropped for the key of the text: -3 after a log-in gives "S_LOGINFAIL_3",
        // and after a registration "S_REGFAIL_3".
        toastText(failurePrefix + std::to_string(-code));
    }
}
