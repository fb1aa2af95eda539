#include "Generator.h"
namespace tv::assets {
void addTextureJobs(std::vector<Job>&) {}
}
