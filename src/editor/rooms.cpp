#include "editor_store.h"
