#pragma once
// Errors of the drawing layer. Their texts are the messages the user sees.
#include "common/Errors.h"

namespace zorel::drawing {

// A drawing file or clipboard record that cannot be read or written.
class DrawingFileError : public ZorelError {
public:
    using ZorelError::ZorelError;
};

// The file does not start with the drawing signature; nothing was changed.
class UnknownFormatError : public DrawingFileError {
public:
    UnknownFormatError() : DrawingFileError("Unknown file format") {}
};

// A wrong tag, an unknown kind, a count that does not fit the bytes left or a
// file that ends early.
class DataReadError : public DrawingFileError {
public:
    DataReadError() : DrawingFileError("Data reading error") {}
};

// A point count beyond the limits of an object.
class PointCountError : public ZorelError {
public:
    PointCountError() : ZorelError("Недопустимое количество точек") {}
};

} // namespace zorel::drawing
