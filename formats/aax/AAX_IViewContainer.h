#pragma once

#include "formats/aax/AAX_Types.h"
#include "formats/aax/AAX_WrapperTable.h"

// The host's native view that an effect GUI draws into.  GetType gives the
// kind of native view (3: a window handle), GetPtr the view itself.
#define AAX_VIEW_CONTAINER_OPERATIONS(X) \
    X (1, int32_t,    GetType,    (), (), firstVersion, 0) \
    X (2, void*,      GetPtr,     (), (), firstVersion, nullptr) \
    X (3, AAX_Result, Operation5, (const void* argument), (argument), firstVersion, kAAXErrUnimplemented) \
    X (4, int32_t,    Operation6, (), (), firstVersion, 0) \
    X (5, AAX_Result, Operation7, (const void* argument), (argument), firstVersion, kAAXErrUnimplemented) \
    X (6, AAX_Result, Operation8, (const void* argument), (argument), firstVersion, kAAXErrUnimplemented) \
    X (7, AAX_Result, Operation9, (const void* argument), (argument), firstVersion, kAAXErrUnimplemented)

// GetType's answer for a native window handle.
constexpr int32_t kAAXViewContainer_WindowHandle = 3;

class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;
    AAX_VIEW_CONTAINER_OPERATIONS (AAX_DECLARE_OPERATION)
};
