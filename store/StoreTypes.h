#pragma once
// Registers the store's components with a world's type registry, so scene files can place them,
// set their designer fields and bind events to their operations:
//   shoppingCart  every designer field in the order of shoppingCart.h but TeleportObject, whose
//                 component type the store does not know; operations ShowInfo, HideInfo,
//                 SigPagInfo, AntPagInfo (Buy and removeItem take arguments: the buttons call them)
//   gaze buttons  buyButton (itemModel, Cart, price), infoButton, AntPagButton, sigPagButton,
//                 removeItemButton (Cart, item), okButton, CartOutOKButton (Cart); operations
//                 OnGazeEnter, OnGazeExit, OnGazeTrigger, and OnGazeTriggerCancel on okButton
//   productSelect every designer field in the order of productSelect.h; operations selectProduct,
//                 OnGazeEnter, OnGazeExit, OnGazeTrigger
//   ProductPack   every designer field in the order of ProductPack.h
//   planogram     the scene-file key of PlanogramSource.h, reading each scene's own planogram file

namespace engine {
class TypeRegistry;
}

namespace store {

void registerStoreTypes(engine::TypeRegistry& types);  // the types above

}  // namespace store
