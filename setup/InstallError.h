#pragma once
#include "common/Errors.h"

namespace zorel::setup {

// A step of the installation failed (copy, rename, writing a menu entry).
// The text is the message shown to the user.
class InstallError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

} // namespace zorel::setup
