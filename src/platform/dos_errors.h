// Host errno values as the DOS errors the file services return.
#pragma once

#include <cerrno>

#include "platform/dos.h"

namespace pc {

inline DosError dos_error_from_errno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return DosError::NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EBUSY:
            return DosError::ACCESS_DENIED;
        default:
            return DosError::IO_ERROR;
    }
}

}  // namespace pc
