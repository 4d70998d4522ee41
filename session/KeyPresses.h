#pragma once
// Key presses laid over the input of a headless run: each key given is down in the coming frame and up in the
// next, on top of what the inner source (a visit player) gives, or of an idle state when there is none.

#include <memory>
#include <vector>

#include "engine/Input.h"

namespace session {

class KeyPresses final : public engine::InputSource {
public:
    explicit KeyPresses(std::unique_ptr<engine::InputSource> inner = nullptr);  // the input under the presses
    void press(engine::Key key);                                                // down in the coming frame only
    void poll(engine::InputState& next) override;

private:
    std::unique_ptr<engine::InputSource> inner_;
    std::vector<engine::Key> pressed_;
};

}  // namespace session
