#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"

/// A dialog that hears no more events once it starts to close.
class ListeningDialog : public Dialog, public hx::EventListener {
public:
    bool onClose() override {
        removeAllEventListenerWithThis();
        return true;
    }
};
