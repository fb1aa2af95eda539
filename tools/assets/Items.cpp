#include "Generator.h"
namespace tv::assets {
void addItemJobs(std::vector<Job>&) {}
}
