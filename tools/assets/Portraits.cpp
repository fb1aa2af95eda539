#include "Generator.h"
namespace tv::assets {
void addPortraitJobs(std::vector<Job>&) {}
}
