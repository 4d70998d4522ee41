#pragma once
// A designer-bound event: a list of operations on components, set in the scene
// ("pointer click on this object -> OnGazeTrigger of productSelect").

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

struct OperationInfo;

class Event {
public:
    struct Binding {
        Ref<Component> target;
        const OperationInfo* operation = nullptr;
    };

    void add(Component& target, const OperationInfo& operation);  // appends one binding
    void invoke() const;                                          // calls every live binding in order
    bool empty() const { return bindings_.empty(); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::vector<Binding>& bindings() { return bindings_; }

private:
    std::vector<Binding> bindings_;
};

}  // namespace engine
