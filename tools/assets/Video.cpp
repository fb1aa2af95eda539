#include "Generator.h"
namespace tv::assets {
void addVideoJobs(std::vector<Job>&) {}
}
