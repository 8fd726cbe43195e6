#pragma once

#include <stdexcept>

// Raised when a text cannot be read as the colour, number or date it should be.
// Callers that only validate (IsValidDate, IsValidNumber) turn it into "N".
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
