/*
 * Ties the names used in scene data to C++ members: each component type is added under a string,
 * and each field pairs a string with a pointer to member. An enum field also lists the text
 * accepted for each value.
 */
#include "engine/render/RenderTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScenePicture.h"

namespace engine::render {

void registerRenderTypes(TypeRegistry& types) {
    // The strings are separate from the member names, so a member can be renamed freely, but a
    // changed string no longer matches the scene files that use it.
    types.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("shader", &MeshRenderer::shader)
        .field("color", &MeshRenderer::color)
        .field("mainTexture", &MeshRenderer::mainTexture)
        .field("mainTextureOffset", &MeshRenderer::mainTextureOffset)
        .field("mainTextureScale", &MeshRenderer::mainTextureScale)
        .field("overScene", &MeshRenderer::overScene);
    // The camera's targetTexture, which the renderer also reads, is not among these fields.
    types.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .enumField("clearFlags", &Camera::clearFlags,
                   {{"SolidColor", ClearFlags::SolidColor},
                    {"Depth", ClearFlags::Depth},
                    {"Nothing", ClearFlags::Nothing}})
        .field("backgroundColor", &Camera::backgroundColor)
        .field("rect", &Camera::rect);
    types.add<ScenePicture>("ScenePicture")
        .field("width", &ScenePicture::width)
        .field("height", &ScenePicture::height)
        .field("display", &ScenePicture::display);
    // The renderer reads range for Point lights only; a Directional light takes its direction from
    // its transform.
    types.add<Light>("Light")
        .enumField("lightType", &Light::lightType,
                   {{"Directional", LightType::Directional}, {"Point", LightType::Point}})
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range);
    // Unlike MeshRenderer there is no overScene here, because lines are drawn in the scene's own
    // layer.
    types.add<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("width", &LineRenderer::width)
        .field("shader", &LineRenderer::shader)
        .field("color", &LineRenderer::color)
        .field("mainTexture", &LineRenderer::mainTexture)
        .field("mainTextureOffset", &LineRenderer::mainTextureOffset)
        .field("mainTextureScale", &LineRenderer::mainTextureScale);
}

}  // namespace engine::render
