#include "Generator.h"
namespace tv::assets {
void addLogoJobs(std::vector<Job>&) {}
}
