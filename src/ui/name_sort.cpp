// A quicksort around the middle element: the others go, in their order, to
// the front when they sort before it and to the back (filled from the end)
// otherwise; the pivot lands between the two parts. The smaller part is
// sorted by recursion and the larger one by the loop, so the depth stays
// logarithmic.
#include "ui/name_sort.h"

#include <strings.h>

#include <cstring>
#include <vector>

namespace {

using Compare = int (*)(const char*, const char*);

void sortRange(char** a, int n, Compare compare, std::vector<char*>& scratch) {
    while (n >= 2) {
        const int middle = n / 2;
        char* pivot = a[middle];
        int front = 0, back = n - 1;
        for (int i = 0; i < n; ++i) {
            if (i == middle)
                continue;
            if (compare(a[i], pivot) < 0)
                scratch[front++] = a[i];
            else
                scratch[back--] = a[i];
        }
        scratch[front] = pivot;
        std::memcpy(a, scratch.data(), sizeof(char*) * n);
        const int rest = n - front - 1;
        if (front < rest) {
            sortRange(a, front, compare, scratch);
            a += front + 1;
            n = rest;
        } else {
            sortRange(a + front + 1, rest, compare, scratch);
            n = front;
        }
    }
}

void sortWith(char** names, int n, Compare compare) {
    if (!names || n < 2)
        return;
    std::vector<char*> scratch(n);
    sortRange(names, n, compare, scratch);
}

}  // namespace

void sortNames(char** names, int n) { sortWith(names, n, std::strcmp); }
void sortNamesNoCase(char** names, int n) { sortWith(names, n, strcasecmp); }
void sortNames(char** names, int n, int byteOrder) {
    sortWith(names, n, byteOrder ? std::strcmp : strcasecmp);
}
