/*
 * Classifies a failed write by the current errno, so cleanup calls must come after it.
 */
#include "hosttools/files/host_result.h"

#include <cerrno>

namespace hosttools {

formats::FileOutcome write_outcome() {
    return errno == ENOSPC || errno == EDQUOT ? formats::FileOutcome::NO_SPACE : formats::FileOutcome::WRITE_FAILED;
}

}  // namespace hosttools
