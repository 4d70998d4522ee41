#pragma once
// The store's view of the section teleport: the cart hides the section buttons at checkout without
// depending on the navigation layer, which implements this and sits above the store.

#include "engine/Component.h"

namespace store {

class SectionPanel : public engine::Component {
public:
    virtual void showTeleportButtons(bool show) = 0;  // shows or hides every section button, subject to the panel lock
};

}  // namespace store
