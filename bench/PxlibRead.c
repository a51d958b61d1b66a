/* Reads every record of an encrypted Paradox table with pxlib, for the benchmark's
 * comparison: wertal-bench-pxlib TABLE REPEATS. Prints the median wall and processor seconds
 * of one whole read (open, every record) and the count of records read. pxlib needs no
 * password to read: it decrypts with the key that the table's header holds. */

#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Keeps the reads from being optimised away. */
static volatile unsigned char sink;

static int Ascending(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: wertal-bench-pxlib TABLE REPEATS\n");
        return 2;
    }
    const int repeats = atoi(argv[2]) > 0 ? atoi(argv[2]) : 1;
    double* seconds = calloc((size_t)repeats, sizeof *seconds);
    double* cpu = calloc((size_t)repeats, sizeof *cpu);
    int records = 0;
    PX_boot();
    for (int r = 0; r < repeats; ++r) {
        const double start = Now(CLOCK_MONOTONIC);
        const double cpuStart = Now(CLOCK_PROCESS_CPUTIME_ID);
        pxdoc_t* doc = PX_new();
        if (!doc || PX_open_file(doc, argv[1]) != 0) {
            fprintf(stderr, "pxlib cannot open %s\n", argv[1]);
            return 1;
        }
        const int count = PX_get_num_records(doc);
        char* data = malloc((size_t)doc->px_head->px_recordsize);
        records = 0;
        for (int i = 0; i < count; ++i)
            if (PX_get_record(doc, i, data)) {
                sink = (unsigned char)data[0];
                ++records;
            }
        free(data);
        PX_close(doc);
        PX_delete(doc);
        seconds[r] = Now(CLOCK_MONOTONIC) - start;
        cpu[r] = Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    }
    PX_shutdown();
    qsort(seconds, (size_t)repeats, sizeof *seconds, Ascending);
    qsort(cpu, (size_t)repeats, sizeof *cpu, Ascending);
    printf("%.9f %.9f %d\n", seconds[repeats / 2], cpu[repeats / 2], records);
    free(seconds);
    free(cpu);
    return records > 0 ? 0 : 1;
}
