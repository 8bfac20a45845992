#include "standins/stand_ins.h"

namespace glimmer::standins {

StandIns::StandIns(const Clock& clock, Options options)
    : clock(clock), options(std::move(options)), server(this->options.server) {}

}  // namespace glimmer::standins
