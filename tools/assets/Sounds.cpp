#include "Generator.h"
namespace tv::assets {
void addSoundJobs(std::vector<Job>&) {}
}
