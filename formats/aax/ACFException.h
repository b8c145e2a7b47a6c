#pragma once

#include "formats/aax/AAX_Types.h"

#include <exception>

// Raised where the host breaks its word (e.g. reports an interface present
// but hands out null); the module exports turn it into E_UNEXPECTED.
class ACFException : public std::exception
{
public:
    explicit ACFException (AAX_Result code) noexcept : code (code) {}

    AAX_Result Code() const noexcept { return code; }
    const char* what() const noexcept override { return "ACF host interface error"; }

private:
    AAX_Result code;
};
