#pragma once
// The one error policy of the program: bad input and failed I/O raise
// exceptions derived from ZorelError, carrying what went wrong and where.
// They are caught at the command boundary, where they become messages.
#include <stdexcept>
#include <string>

namespace zorel {

class ZorelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table file could not be opened, read or written.
class StorageError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

// Saving a record would break a unique key. Deliberately not a StorageError:
// callers catch it on its own to put the record back into editing.
class KeyViolationError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

// A filter expression that does not parse or does not fit the table.
class FilterError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

} // namespace zorel
