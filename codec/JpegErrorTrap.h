#pragma once
// libjpeg reports a fatal error by calling an error_exit that must not return. The trap keeps the library's
// message and longjmps back to the setjmp of the plain function that called into libjpeg. Such a function
// holds only trivially destructible locals, so the jump skips no destructor; its C++ caller turns the
// message into a FileError. Warnings about corrupt data are fatal too: a damaged picture is not loaded.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace codec {

struct JpegErrorTrap {
    jpeg_error_mgr manager{};  // first, so that libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};

    jpeg_error_mgr* install();  // sets up the manager for a jpeg_*_struct's err field
};

}  // namespace codec
