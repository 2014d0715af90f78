// The rest of the C library that FreeType calls.
#include <algorithm>
#include <string_view>

extern "C" {

int strcmp(const char* a, const char* b) { return std::string_view{a}.compare(b); }

char* strstr(const char* text, const char* sought) {
  const size_t position = std::string_view{text}.find(sought);
  return position != std::string_view::npos ? const_cast<char*>(text) + position : nullptr;
}

// An insertion sort: the only arrays are the few tables of a font.
void qsort(void* array, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  auto* first = static_cast<char*>(array);
  for (size_t i = 1; i < count; ++i) {
    for (char* item = first + i * size; item != first && compare(item - size, item) > 0; item -= size) {
      std::swap_ranges(item - size, item, item);
    }
  }
}

}  // extern "C"
