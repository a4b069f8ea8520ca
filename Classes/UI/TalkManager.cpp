#include "UI/TalkManager.h"

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/TableFile.h"
#include "Data/GameData.h"
#include "UI/HelperTalk.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

constexpr const char* LAST_ID_KEY = "helptalk_lastid";
constexpr const char* LAST_TIME_KEY = "helptalk_lastshowtime";

}  // namespace

TalkManager* TalkManager::m_instance = nullptr;

TalkManager* TalkManager::getInstance() {
    if (!m_instance) m_instance = new TalkManager;
    return m_instance;
}

std::string TalkManager::heardKey(int id) { return format("helptalk_id_%d", id); }

void TalkManager::init() {
    loadList(GameCfg::loadStringDataFromFile("helptalk.csv"));
    m_lastTalkId = settings().getInt(LAST_ID_KEY);
    m_lastShowTime = settings().getInt(LAST_TIME_KEY);
}

void TalkManager::loadList(const std::string& script) {
    m_talks.clear();
    _talkInfo* talk = nullptr;
    for (const std::string& line : tableLines(script)) {
        const std::vector<std::string> fields = Common::split(line, ",");
        if (fields.size() < 3) continue;
        const int id = Common::getIntFromStr(fields[0].c_str());
        // A later block of the same id replaces the earlier one.
        if (!talk || talk->id != id) talk = &(m_talks[id] = {id, Common::getIntFromStr(fields[1].c_str()), {}});
        talk->lines.push_back(fields[2]);
    }
}

const _talkInfo* TalkManager::getTalk(int id) const {
    const auto found = m_talks.find(id);
    return found == m_talks.end() ? nullptr : &found->second;
}

void TalkManager::showLastTalk() { showTalk(m_lastTalkId); }

void TalkManager::handleEvent(void*, const hx::_Event& event) {
    const int id = static_cast<int>(event.p1);
    if (event.id != EVT_HELP_TALK || settings().getBool(heardKey(id)) || !showTalk(id)) return;
    m_lastTalkId = id;
    m_lastShowTime = GameData::getTimeSecondNow();
    settings().setInt(LAST_ID_KEY, m_lastTalkId);
    settings().setInt(LAST_TIME_KEY, m_lastShowTime);
    settings().setBool(heardKey(id), true);
}

bool TalkManager::showTalk(int id) {
    const _talkInfo* talk = getTalk(id);
    HelperTalk* layer = talk ? make<HelperTalk>() : nullptr;
    if (layer) layer->show(talk);
    return layer != nullptr;
}
