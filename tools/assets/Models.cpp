#include "Generator.h"
namespace tv::assets {
void addModelJobs(std::vector<Job>&) {}
}
