#pragma once

// Each wrapper interface AAX_I<X> lists its operations in one table, in slot
// order (slot 0 is the virtual destructor):
//
//   X (slot, result, name, (parameters), (arguments), via, answer)
//
// via names the host interface the wrapper AAX_V<X> forwards to:
// firstVersion or secondVersion (its member holding that version), or custom
// for operations the wrapper implements by hand.  answer is the result when
// that host interface is missing; the call is then not made.

#define AAX_DECLARE_OPERATION(slot, result, name, parameters, arguments, via, answer) \
    virtual result name parameters = 0;

#define AAX_FORWARD_OPERATION(slot, result, name, parameters, arguments, via, answer) \
    AAX_FORWARD_##via (result, name, parameters, arguments, answer)

#define AAX_FORWARD_firstVersion(result, name, parameters, arguments, answer) \
    result name parameters override { return firstVersion ? firstVersion->name arguments : answer; }

#define AAX_FORWARD_secondVersion(result, name, parameters, arguments, answer) \
    result name parameters override { return secondVersion ? secondVersion->name arguments : answer; }

#define AAX_FORWARD_custom(result, name, parameters, arguments, answer) \
    result name parameters override;
