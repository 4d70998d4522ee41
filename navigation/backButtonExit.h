#pragma once
// Ends the application when the back key (reported as Escape) is released.

#include "engine/Component.h"

namespace navigation {

class backButtonExit : public engine::Component {
protected:
    void frame() override;  // quits on the key's release
};

}  // namespace navigation
