#include "Scenes/ServerListDlg.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"

using namespace engine;

bool ServerListDlg::init() {
    if (!initWithCSBFile("dlg_serverlist.csb")) return false;
    m_listView = ui().prepareList("ListView_1");
    if (!m_listView) return false;
    for (const auto& server : GameCfg::getInstance()->m_serverList) {
        Widgets(m_listView->addRow())
            .setText("btn_server", server->title)
            .setTag("btn_server", server->sid)
            .setVisible("img_chosen", server->sid == GameData::getInstance()->m_gameServerIndex)
            .onSilentTap("btn_server", [this](Widget* sender) { onBtnClick(sender); });
    }
    ui().setVisible("text_empty", m_listView->rowCount() == 0);
    return true;
}

void ServerListDlg::onBtnClick(Widget* sender) {
    GameData::getInstance()->m_gameServerIndex = sender->tag();
    GameData::getInstance()->saveGameServer();
    close();
}
