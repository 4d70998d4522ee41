/*
 * Points libjpeg's error manager at handlers that format the message into the trap and jump out,
 * for errors and warnings alike.
 */
#include "codec/JpegErrorTrap.h"

namespace codec {
namespace {

[[noreturn]] void leave(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    // Warnings come as level -1; trace messages, from 0 up, are dropped.
    if (level < 0) leave(info);
}

}  // namespace

jpeg_error_mgr* JpegErrorTrap::install() {
    jpeg_std_error(&manager);
    // Must follow jpeg_std_error, which fills in every handler with the library's default.
    manager.error_exit = leave;
    manager.emit_message = onMessage;
    return &manager;
}

}  // namespace codec
