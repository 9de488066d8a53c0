// qsort: the one index quicksort behind SortEdges, SortFaces and SortIndices.
//
// The order of comparisons and exchanges is part of the viewer's behaviour: the face comparison
// expresses no preference for many pairs, so the order faces are painted in is whatever this exact
// sequence leaves. Positions are counted from 1 as the algorithm is written (position k is the
// caller's entry k-1). Ranges of at most 7 elements are finished by straight insertion; the longer
// part of each partition is pushed, so at most 12 ranges ever wait for a 16-bit count.
//
// An instance supplies a List with: a value type `Value`, `Value get(int k)`, `void set(int k,
// Value)`, and the comparisons `bool follows(Value x, Value y)` (x belongs after y) and
// `bool precedes(Value x, Value y)`; the array element is always the first argument.
//
// An instance may also supply its own way through the two scans of a partition, for ranges whose
// scans it can walk faster than element by element: `void range(int l, int ir)`, told before each
// range is partitioned or finished by insertion, and `int scan_up(int i, int ir, Value a)` and
// `int scan_down(int j, int lo, Value a)`, which must stop exactly where the element-by-element
// scans below would. The sequence of exchanges, and so the order, stays the written one.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>

#include "platform/api/dos.h"

constexpr int NSTACK = 50;

// The most slots of the pending-range stack any sort has used so far (two per waiting range).
inline int QsortDeepestStack = 0;

template <class List>
[[gnu::always_inline]] inline void qsort_exchange(List& list, int a, int b) {
    auto va = list.get(a);
    list.set(a, list.get(b));
    list.set(b, va);
}

// Straight insertion of positions l+1 .. ir; the inner walk runs down to the start of the whole
// array, not only to l.
template <class List>
void qsort_insertion(List& list, int l, int ir) {
    for (int j = l + 1; j <= ir; j++) {
        auto a = list.get(j);
        int i = j - 1;
        for (; i >= 1; i--) {
            const auto& e = list.get(i);
            if (!list.follows(e, a)) break;
            list.set(i + 1, e);
        }
        list.set(i + 1, a);
    }
}

template <class List>
concept QsortScans = requires(List& list, int k, typename List::Value a) {
    list.range(k, k);
    { list.scan_up(k, k, a) } -> std::same_as<int>;
    { list.scan_down(k, k, a) } -> std::same_as<int>;
};

template <class List>
void qsort_range(List& list, int l, int ir) {
    if constexpr (QsortScans<List>) list.range(l, ir);
}

template <class List>
void qsort(std::int16_t n, List& list) {
    if (n <= 1) return;
    int istack[NSTACK + 1];
    int jstack = 0;
    int l = 1;
    int ir = n;
    for (;;) {
        qsort_range(list, l, ir);
        if (ir - l < 7) {
            qsort_insertion(list, l, ir);
            if (jstack == 0) return;
            ir = istack[jstack--];
            l = istack[jstack--];
            continue;
        }
        int k = (l + ir) >> 1;
        qsort_exchange(list, k, l + 1);
        if (list.follows(list.get(l + 1), list.get(ir))) qsort_exchange(list, l + 1, ir);
        if (list.follows(list.get(l), list.get(ir))) qsort_exchange(list, l, ir);
        if (list.follows(list.get(l + 1), list.get(l))) qsort_exchange(list, l + 1, l);
        int i = l + 1;
        int j = ir;
        auto a = list.get(l);
        for (;;) {
            // For an antisymmetric comparison the median of three stops the scans at ir and at
            // l+1 anyway; the bounds only matter for one that is not, which could otherwise walk
            // off the array. They never change the order an antisymmetric comparison gives.
            if constexpr (QsortScans<List>) {
                i = list.scan_up(i, ir, a);
                j = list.scan_down(j, l + 1, a);
            } else {
                do i++;
                while (i < ir && list.precedes(list.get(i), a));
                do j--;
                while (j > l + 1 && list.follows(list.get(j), a));
            }
            if (j < i) break;
            qsort_exchange(list, i, j);
        }
        list.set(l, list.get(j));
        list.set(j, a);
        jstack += 2;
        if (jstack > QsortDeepestStack) QsortDeepestStack = jstack;
        if (jstack > NSTACK) {
            // Cannot happen for a 16-bit count; should it ever, the report is given and the
            // range that found no room is finished by insertion instead.
            std::printf("pause in QCKSRT - NSTACK must be made larger");
            std::fflush(stdout);
            getch();
            jstack -= 2;
            qsort_range(list, l, ir);
            qsort_insertion(list, l, ir);
            if (jstack == 0) return;
            ir = istack[jstack--];
            l = istack[jstack--];
            continue;
        }
        if (ir - i + 1 >= j - l) {
            istack[jstack] = ir;
            istack[jstack - 1] = i;
            ir = j - 1;
        } else {
            istack[jstack] = j - 1;
            istack[jstack - 1] = l;
            l = i;
        }
    }
}
