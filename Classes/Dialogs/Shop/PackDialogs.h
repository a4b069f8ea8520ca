#pragma once

// Dialogs that offer one pack at a time for diamonds. No screen opens them at present.

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/Msg.h"

class GameNetMessage;
struct _ResPackInfo;

/// What they share: the buy button "btn_ok", which carries the price and waits for the server's answer.
class PackDialog : public Dialog, protected hx::EventListener {
public:
    bool onClose() override;

protected:
    using Request = void (GameNetMessage::*)(int id);

    bool initWithLayout(const std::string& csbPath);
    virtual void onBtnClick(engine::Widget* sender) = 0;
    /// Puts a pack on the button. One whose reward is not `known` cannot be bought.
    void setOffer(int id, int price, bool known);
    /// Shows a pack's icon and name, and puts it on the button.
    void showGoods(const _ResPackInfo& pack);
    void buy(Request request);
    /// After EVT_REQUEST_FAILED: wakes the button when it was `request` that failed.
    void onFailed(const hx::_Event& event, Msg request);
    void onResult(const std::string& feature, int result, int refusals);

    engine::Widget* m_btnOk = nullptr;

private:
    void updateButton() { m_btnOk->setEnabled(m_known && !m_waiting); }

    int m_packId = 0;
    int m_price = 0;
    bool m_known = false;
    bool m_waiting = false;
};

/// Pages through a table of packs.
class PagedPackDialog : public PackDialog {
protected:
    bool initWithLayout(const std::string& csbPath);
    virtual void load() = 0;
    /// The two paging buttons; false for any other.
    bool turnPage(const engine::Widget* sender);

    /// A page outside the table becomes the first. Null for an empty table.
    template <class Row>
    const Row* rowOfPage(const std::vector<Row>& rows) {
        if (m_page < 0 || m_page >= std::ssize(rows)) m_page = 0;
        return rows.empty() ? nullptr : &rows[m_page];
    }

private:
    int m_page = 0;
    engine::Widget* m_btnPrev = nullptr;
    engine::Widget* m_btnNext = nullptr;
};

class DialogResPack : public PagedPackDialog {
public:
    bool init() { return initWithLayout("ui/dlg_respack.csb"); }
    void onShow() override;

private:
    void load() override;
    void onBtnClick(engine::Widget* sender) override;
    void handleEvent(void* sender, const hx::_Event& event) override;
};

class DialogRolePack : public PagedPackDialog {
public:
    bool init() { return initWithLayout("ui/dlg_rolepack.csb"); }
    void onShow() override;

private:
    void load() override;
    void onBtnClick(engine::Widget* sender) override;
    void handleEvent(void* sender, const hx::_Event& event) override;
};

/// The time-limited offer on its own.
class DialogTimeLimit : public PackDialog {
public:
    bool init() { return initWithLayout("ui/dlg_timelimit.csb"); }
    void onShow() override;
    bool onClose() override;

private:
    void updateSec();
    void onBtnClick(engine::Widget* sender) override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    int m_timeLimitId = 0;
    int m_timeLimitSeconds = 0;
};
