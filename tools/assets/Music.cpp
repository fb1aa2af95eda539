#include "Generator.h"
namespace tv::assets {
void addMusicJobs(std::vector<Job>&) {}
}
