#include "platform/standard_descriptors.h"

namespace kesh {

// The C runtime keeps descriptors 0 to 2 for the standard streams whether or not the process was
// given their handles, so no file ever takes one of their numbers.
void HoldClosedStandardDescriptors() {}

}  // namespace kesh
