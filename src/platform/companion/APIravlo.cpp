/*
 * Every call here is an empty body: it reads none of its arguments, leaves each surface as it was,
 * and those with a result return 0, so callers get 0 whatever they pass.
 */
#include "platform/companion/APIravlo.h"

// TODO(platform): the eight calls.
namespace APIravlo {
int16_t E_SETUNDO(const Surface&, int, int) { return 0; }
int16_t E_READUNDO(Surface&, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t E_COPYVIEW(const Surface&, Surface&, int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t E_MAKEHANTEN(Surface&, int, int, int) { return 0; }
int16_t E_SETBACKCOLOR(Surface&, ColorRef, int16_t) { return 0; }
int16_t E_SETPCTCOLORD(Surface&, int, int, int, int, int) { return 0; }
int16_t E_INITMASK(const Surface&, int, int) { return 0; }
int16_t E_DSTMASK() { return 0; }
void E_RESET() {}
} // namespace APIravlo
