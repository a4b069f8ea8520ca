#pragma once

#include "Scenes/UpdateScene.h"

/// The simpler update, which a scene can host in place of UpdateLayerEx: it keeps only "data.dat" current, by a version
/// number that the update server reports.
class UpdateLayer : public UpdateLayerBase {
public:
    /// The number that the text begins with, or 0; the default for an empty text.
    static int getVerFromStr(const std::string& text, int defaultVersion);

    void onEnter() override;
    void checkVer() override;

private:
    void request(const std::string& url, void (UpdateLayer::*handler)(const engine::HttpResponse&));
    void onWebResponse(const engine::HttpResponse& response);
    void onWebResponse_data(const engine::HttpResponse& response);
    void onUpdateOK();
    void onUpdateFail() { retryLater(); }

    int m_localResVer = 0;
    int m_serverResVer = 0;
};
