// TEAM NOTE (delete this line when you edit this file): before any edit, read /work/common-brief.md: binding rules for everyone working in this shared tree (git, ownership, comments, tests, safety).
#include "platform/sim/SimParts.h"

void SimResetRegistry() {}
