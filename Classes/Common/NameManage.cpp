#include "Common/NameManage.h"

#include <utility>

#include "Common/LStrings.h"
#include "Common/TableFile.h"
#include "Common/TableLookup.h"
#include "engine/io/Files.h"

namespace {

constexpr size_t SHORTEST_NAME = 3;  // one Chinese character

void appendNames(const std::string& text, std::vector<std::string>& names) {
    for (std::string& line : tableLines(text, SHORTEST_NAME)) names.push_back(std::move(line));
}

const char* nameFileOf(const std::string& language) {
    if (language == Language::Chinese) return "names.csv";
    if (language == Language::ChineseHant) return "names_chinese_hant.csv";
    return "names_english.csv";
}

}  // namespace

NameManage* NameManage::m_Instance = nullptr;

NameManage* NameManage::getInstance() {
    if (!m_Instance) {
        m_Instance = new NameManage;
        m_Instance->load();
    }
    return m_Instance;
}

void NameManage::freeInstance() { delete std::exchange(m_Instance, nullptr); }

void NameManage::load() { appendNames(GameCfg::loadStringDataFromFile(nameFileOf(LStrings::m_curLanguage)), m_names); }

std::string NameManage::getRandName() const {
    if (m_names.empty()) return LStrings::join(LStrings::get("S_SURVIVOR"), std::to_string(engine::randomInt(0, 9999)));
    return drawFrom(&m_names);
}

void NameManage::addName(const std::string& name) {
    if (std::ranges::find(m_names, name) == m_names.end()) m_names.push_back(name);
}

void NameManage::removeName(const std::string& name) {
    if (const auto found = std::ranges::find(m_names, name); found != m_names.end()) m_names.erase(found);
}

void PlayerNameManager::load() {
    appendNames(engine::files().read("playerfname.csv").value_or(""), m_fnameList);
    appendNames(engine::files().read("playername.csv").value_or(""), m_nameList);
}
