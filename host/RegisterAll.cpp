#include "host/RegisterAll.h"

#include "host/sample/SampleTypes.h"

namespace host {

void RegisterAll() { sample::RegisterSampleTypes(); }

}  // namespace host
