#pragma once

#include "Scenes/ShellLayer.h"
#include "engine/io/Http.h"
#include "engine/ui/Button.h"

/// The start screen: fetches the server list, shows the chosen server, and leads to the log-in.
class StartGameLayer : public ShellLayer {
public:
    bool init();
    void onEnter() override;

private:
    void loadServerList();
    void onLoadServerListResponse(const engine::HttpResponse& response);
    void setSelectedServer();
    /// False when the chosen server is not in the list.
    bool showSelectedServer();
    void onLoadServerFail();
    void onBtnClick(engine::Widget* sender);
    void onServerListDlgCallback(engine::Ref* dialog, int result);

    engine::Button* m_btnSelectServer = nullptr;
    engine::Node* m_loadingNode = nullptr;
    StartBG* m_startBG = nullptr;
};

class StartGameScene : public engine::Scene {
public:
    bool init();
};
