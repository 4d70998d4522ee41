/*
 * Gives components their way to the world and drives their hooks. ComponentSteps::attach() has to
 * come first, as the accessors follow the object and type pointers without a check. setUp and
 * start run at most once, while refreshEnabled() compares the state wanted with the one last told,
 * so enabled and disabled strictly alternate. Hooks run through guarded(), which logs what they
 * throw and lets the caller carry on; audioFilter is called directly.
 */
#include "engine/Component.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/EngineLogTexts.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
World& Component::world() const { return object_->world(); }
Time& Component::time() const { return world().time(); }
Input& Component::input() const { return world().input(); }
Physics& Component::physics() const { return world().physics(); }
Log& Component::log() const { return world().log(); }
const TypeInfo& Component::type() const { return *type_; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is stored; a later refreshEnabled() acts on it.
    if (object_) ComponentSteps::refreshEnabled(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && setUpDone_ && !destroyPending_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start a
    // routine. A refusal is logged and returns an empty handle.
    if (!object_->activeInHierarchy()) {
        log().error(fmt::format(log_texts::kRoutineNotStarted, type().name, object_->path()), object_);
        return {};
    }
    return world().routines().start(std::move(routine), *this);
}

void Component::stopRoutine(const RoutineHandle& handle) { world().routines().stop(handle); }

void Component::stopAllRoutines() { world().routines().stopOwnedBy(*this); }

namespace {

// Runs one hook; what it throws is reported once and goes no further.
template <class F>
void guarded(Component& c, const char* step, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        c.log().error(fmt::format(log_texts::kHookFailed, c.type().name, step, c.object().path(), e.what()),
                      &c.object());
    } catch (...) {
        c.log().error(fmt::format(log_texts::kHookFailedUnknown, c.type().name, step, c.object().path()), &c.object());
    }
}

}  // namespace

void ComponentSteps::attach(Component& c, SceneObject& object, const TypeInfo& type) {
    c.object_ = &object;
    c.type_ = &type;
}

void ComponentSteps::setUp(Component& c) {
    if (c.setUpDone_) return;
    // Set before the hook, so a setUp that throws is not tried again and one that leads back here
    // does not run twice. isActiveAndEnabled() needs this flag too, which keeps enabled from being
    // told before setUp has begun.
    c.setUpDone_ = true;
    c.scene().componentsChanged();
    guarded(c, "setUp", [&] { c.setUp(); });
}

void ComponentSteps::refreshEnabled(Component& c) {
    c.scene().componentsChanged();
    const bool want = c.isActiveAndEnabled();
    if (want != c.enabledNotified_) {
        // Recorded before the hook runs, because the hook may lead back here. If enabled() calls
        // setEnabled(false), the inner call finds false wanted against true told and runs
        // disabled() at once, inside enabled().
        c.enabledNotified_ = want;
        if (want)
            guarded(c, "enabled", [&] { c.enabled(); });
        else
            guarded(c, "disabled", [&] { c.disabled(); });
    }
    // Told even without a change: every path that frees a component passes here first, so a watcher
    // that keeps pointers to components hears of each one before it goes.
    if (const auto& watch = c.world().componentWatch()) watch(c);
}

void ComponentSteps::start(Component& c) {
    if (c.started_) return;
    c.started_ = true;
    guarded(c, "start", [&] { c.start(); });
}

void ComponentSteps::frame(Component& c) {
    guarded(c, "frame", [&] { c.frame(); });
}
void ComponentSteps::physicsStep(Component& c) {
    guarded(c, "physicsStep", [&] { c.physicsStep(); });
}
void ComponentSteps::lateFrame(Component& c) {
    guarded(c, "lateFrame", [&] { c.lateFrame(); });
}
void ComponentSteps::afterRender(Component& c) {
    guarded(c, "afterRender", [&] { c.afterRender(); });
}
void ComponentSteps::gui(Component& c) {
    guarded(c, "gui", [&] { c.gui(); });
}
void ComponentSteps::destroyed(Component& c) {
    guarded(c, "destroyed", [&] { c.destroyed(); });
}
void ComponentSteps::cloned(Component& copy, const Component& original) {
    guarded(copy, "cloned", [&] { copy.cloned(original); });
}
void ComponentSteps::audioFilter(Component& c, std::span<float> samples, int channels) {
    // No guard here: an exception from the filter reaches the caller and is not logged.
    c.audioFilter(samples, channels);
}

}  // namespace engine
