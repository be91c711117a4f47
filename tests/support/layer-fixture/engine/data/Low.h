// Points up: the data may not use the search.
#include "engine/search/results/Store.h"
