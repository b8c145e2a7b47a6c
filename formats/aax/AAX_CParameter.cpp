#include "formats/aax/AAX_CParameter.h"

// The two value types this library's parameters come in.
template class AAX_CParameter<bool>;
template class AAX_CParameter<float>;
