#pragma once
// Interfaces a component implements, beside engine::Component, to receive pointer events on its
// object. Which object an event reaches is told in EventSystem.h.

#include "platform/PointerEventData.h"

namespace platform {

struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& data) = 0;  // the gaze came onto the object
};

struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& data) = 0;  // the gaze left the object
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;  // the click went down on it
};

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;  // pressed and released on it
};

struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;  // the click that went down on it was released
};

}  // namespace platform
