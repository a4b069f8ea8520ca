#include "Scenes/StartGameScene.h"

#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Scenes/SceneManager.h"
#include "Scenes/ServerListDlg.h"
#include "Scenes/WebReply.h"
#include "engine/core/Clock.h"

using namespace engine;

bool StartGameScene::init() {
    auto* layer = make<StartGameLayer>();
    addChild(layer);
    return layer != nullptr;
}

bool StartGameLayer::init() {
    m_startBG = addTitlePicture(true);
    Widget* layout = loadLayout("ui/ui_startgame.csb");
    Dialog::setTextStyle(layout);
    addCentered(layout);

    const Widgets ui(layout);
    m_loadingNode = ui.get<Node>("node_loading");
    m_btnSelectServer = ui.get<Button>("btn_selectserver");
    if (!m_loadingNode || !m_btnSelectServer) return false;
    m_loadingNode->setVisible(false);
    for (const char* name : {"btn_selectserver", "btn_startgame"}) {
        ui.onSilentTap(name, [this](Widget* sender) { onBtnClick(sender); });
    }
    // Enter presses Play, as on a dialog its main button, once no dialog stands over the screen.
    pressOnEnter(*this, [this, play = ui.get<Button>("btn_startgame")] {
        if (!play || !play->isShown() || !play->isEnabled()) return false;
        onBtnClick(play);
        return true;
    }, EscapeOrder::Map);
    return true;
}

void StartGameLayer::onEnter() {
    ShellLayer::onEnter();
    loadServerList();
}

void StartGameLayer::loadServerList() {
    GameCfg::getInstance()->clearServerList();
    m_loadingNode->setVisible(true);
    // The log-in needs the list, so the answer counts even when the player has gone on. The time defeats caches.
    http().get(fmt::sprintf("%s/serverlist.txt?t=%d", updateFolderUrl(), wallSeconds()),
               [self = RefPtr(this)](const HttpResponse& response) { self->onLoadServerListResponse(response); });
}

void StartGameLayer::onLoadServerListResponse(const HttpResponse& response) {
    m_loadingNode->setVisible(false);
    const auto servers = response.ok() ? parseServerList(response.body) : std::nullopt;
    if (!servers) return onLoadServerFail();
    for (const GameServerInfo& server : *servers) {
        GameCfg::getInstance()->m_serverList.push_back(std::make_unique<GameServerInfo>(server));
    }
    log("server list: %d", servers->size());
    setSelectedServer();
}

void StartGameLayer::setSelectedServer() {
    const GameCfg* config = GameCfg::getInstance();
    GameData* data = GameData::getInstance();
    const bool known = data->m_gameServerIndex > 0 && config->getServerInfo(data->m_gameServerIndex);
    if (!known && !config->m_serverList.empty()) {
        data->m_gameServerIndex = config->m_serverList.front()->sid;
        data->saveGameServer();
    }
    if (!showSelectedServer()) onLoadServerFail();
}

bool StartGameLayer::showSelectedServer() {
    const GameServerInfo* server = GameCfg::getInstance()->getServerInfo(GameData::getInstance()->m_gameServerIndex);
    if (server) m_btnSelectServer->setTitle(server->title);
    return server != nullptr;
}

void StartGameLayer::onLoadServerFail() { hx::raise(this, EVT_NET_ERROR, NET_ERROR_SERVER_LIST); }

void StartGameLayer::onBtnClick(Widget* sender) {
    if (sender == m_btnSelectServer) {
        showNew<ServerListDlg>(this, std::bind_front(&StartGameLayer::onServerListDlgCallback, this));
    } else {
        SceneManager::getInstance()->runScene(SCENE_LOGIN, true);
    }
}

void StartGameLayer::onServerListDlgCallback(Ref*, int) { showSelectedServer(); }
