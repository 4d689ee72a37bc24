/* A drag-and-drop source for system tests: drops a list of URIs at a point
 * of the screen, as a file manager would, by speaking the XDND protocol to
 * the window there. xdotool cannot drag between programs; this can.
 *
 *   xdnd-drop [--action copy|move] [--timeout SECONDS] [--uri-file FILE] X Y [URI...]
 *
 * X Y are root window coordinates (e.g. from `xdotool getwindowgeometry
 * --shell`, which gives the client window's top left). Each URI is passed as
 * given, so percent-encode file names first (file:///tmp/a%20b.txt). A long
 * list goes in a file, one URI a line ("-" reads standard input): the command
 * line holds only a few MB. The file's URIs come first, then the arguments;
 * at least one URI is needed.
 *
 * Standard output gets one line and the exit status tells the outcome:
 *   0   "accepted XdndActionCopy" (or the action the target performed)
 *   3   "refused": the window there does not take this drop
 *   2   a timeout; stderr says what did not come (default 10 s per wait,
 *       restarted each time the target fetches a piece of the data)
 *   1   no display, no drop-aware window at X Y, or an X error
 *   64  wrong usage
 * stderr also tells how the data went ("... bytes in N INCR chunks" for big
 * lists), so a test can check that the incremental transfer was used.
 */
#define _POSIX_C_SOURCE 200809L /* clock_gettime, poll */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { OUR_VERSION = 5 };

static Display* dpy;
static Window source, target;
static Atom aAware, aSelection, aEnter, aPosition, aStatus, aLeave, aDrop, aFinished, aUriList,
    aTargets, aIncr, aTime;

/* The data, and the one incremental transfer that may be in progress. */
static char* data;
static size_t dataSize, chunkSize;
static Window incrRequestor;
static Atom incrProperty;
static size_t incrOffset;
static int incrChunks;
static int incrEndSent; /* the empty piece that ends the transfer is out */

static void usage(void) {
    fprintf(stderr, "usage: xdnd-drop [--action copy|move] [--timeout SECONDS] [--uri-file FILE] "
                    "X Y [URI...]\n");
    exit(64);
}

/* Adds one URI to the data, as a line that ends with CR LF (text/uri-list). */
static void addUri(const char* uri, size_t length) {
    static size_t capacity;
    if (dataSize + length + 2 > capacity) {
        capacity = (dataSize + length + 2) * 2;
        data = realloc(data, capacity);
        if (!data) {
            fprintf(stderr, "xdnd-drop: out of memory\n");
            exit(1);
        }
    }
    memcpy(data + dataSize, uri, length);
    memcpy(data + dataSize + length, "\r\n", 2);
    dataSize += length + 2;
}

/* URIs from a file, one a line (LF or CR LF); empty lines are skipped. A
 * long list does not fit on a command line, so it comes this way. */
static void addUrisFrom(const char* path) {
    FILE* f = strcmp(path, "-") == 0 ? stdin : fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "xdnd-drop: cannot read %s\n", path);
        exit(64);
    }
    char* line = NULL;
    size_t size = 0;
    ssize_t n;
    while ((n = getline(&line, &size, f)) >= 0) {
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            --n;
        if (n > 0)
            addUri(line, (size_t)n);
    }
    free(line);
    if (f != stdin)
        fclose(f);
}

static int onXError(Display* d, XErrorEvent* e) {
    char text[256];
    XGetErrorText(d, e->error_code, text, sizeof text);
    fprintf(stderr, "xdnd-drop: X error: %s (request %d, resource 0x%lx)\n", text, e->request_code,
            e->resourceid);
    exit(1);
}

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

/* Next event, or 0 when the deadline passes first. */
static int nextEvent(XEvent* ev, double deadline) {
    while (!XPending(dpy)) {
        double left = deadline - now();
        if (left <= 0)
            return 0;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        if (poll(&p, 1, (int)(left * 1000) + 1) < 0 && errno != EINTR)
            return 0;
    }
    XNextEvent(dpy, ev);
    return 1;
}

/* XDND version the window speaks (its XdndAware property), 0 if it takes no drops. */
static long awareVersion(Window w) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* prop = NULL;
    long version = 0;
    if (XGetWindowProperty(dpy, w, aAware, 0, 1, False, AnyPropertyType, &type, &format, &n, &after,
                           &prop) == Success &&
        format == 32 && n == 1)
        version = (long)*(unsigned long*)prop;
    if (prop)
        XFree(prop);
    return version;
}

static void sendToTarget(Atom type, long l1, long l2, long l3, long l4) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.display = dpy;
    ev.xclient.window = target;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)source;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &ev);
    /* Wait until the server has taken it: a message flushed just before we
     * exit can be lost, and a target that never sees XdndLeave still thinks
     * the last drag goes on and turns the next one down. */
    XSync(dpy, False);
}

/* Answers a request for the dragged data: the list of formats (TARGETS),
 * the URI list in one piece, or, when it does not fit in one X request, an
 * INCR header after which the pieces go one per deletion of the property. */
static void answerRequest(const XSelectionRequestEvent* req) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req->requestor;
    reply.xselection.selection = req->selection;
    reply.xselection.target = req->target;
    reply.xselection.time = req->time;
    /* Very old requestors leave the property out and mean the target's name. */
    Atom property = req->property != None ? req->property : req->target;
    reply.xselection.property = property;
    if (req->selection != aSelection) {
        reply.xselection.property = None;
    } else if (req->target == aTargets) {
        Atom targets[] = {aTargets, aUriList};
        XChangeProperty(dpy, req->requestor, property, XA_ATOM, 32, PropModeReplace,
                        (unsigned char*)targets, 2);
    } else if (req->target != aUriList) {
        reply.xselection.property = None;
    } else if (dataSize <= chunkSize) {
        XChangeProperty(dpy, req->requestor, property, aUriList, 8, PropModeReplace,
                        (unsigned char*)data, (int)dataSize);
        fprintf(stderr, "xdnd-drop: sent %zu bytes in one piece\n", dataSize);
    } else if (incrRequestor != None) {
        reply.xselection.property = None; /* one big transfer at a time */
    } else {
        /* Watch the requestor's properties first, so its deletion of the
         * header cannot slip by before we listen. */
        XSelectInput(dpy, req->requestor, PropertyChangeMask);
        long total = (long)dataSize; /* a lower bound of the size, as INCR wants */
        XChangeProperty(dpy, req->requestor, property, aIncr, 32, PropModeReplace,
                        (unsigned char*)&total, 1);
        incrRequestor = req->requestor;
        incrProperty = property;
        incrOffset = 0;
        incrChunks = 0;
        incrEndSent = 0;
    }
    XSendEvent(dpy, req->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

/* The requestor deleted the property: it has read the header or the last
 * piece, so the next piece goes; a piece of length zero ends the transfer. */
static void continueIncr(const XPropertyEvent* ev) {
    if (incrRequestor == None || ev->window != incrRequestor || ev->atom != incrProperty ||
        ev->state != PropertyDelete)
        return;
    if (incrEndSent) {
        /* The empty end marker was read: done. */
        fprintf(stderr, "xdnd-drop: sent %zu bytes in %d INCR chunks of at most %zu\n", dataSize,
                incrChunks, chunkSize);
        XSelectInput(dpy, incrRequestor, NoEventMask);
        incrRequestor = None;
        return;
    }
    size_t n = dataSize - incrOffset < chunkSize ? dataSize - incrOffset : chunkSize;
    XChangeProperty(dpy, incrRequestor, incrProperty, aUriList, 8, PropModeReplace,
                    (unsigned char*)data + incrOffset, (int)n);
    XFlush(dpy);
    incrOffset += n;
    if (n > 0)
        ++incrChunks;
    else
        incrEndSent = 1;
}

int main(int argc, char** argv) {
    const char* actionName = "copy";
    double timeout = 10;
    const char* uriFile = NULL;
    int i = 1;
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc)
            usage();
        if (strcmp(argv[i], "--action") == 0) {
            actionName = argv[i + 1];
            if (strcmp(actionName, "copy") != 0 && strcmp(actionName, "move") != 0)
                usage();
        } else if (strcmp(argv[i], "--timeout") == 0) {
            char* end;
            timeout = strtod(argv[i + 1], &end);
            if (*end || !(timeout > 0))
                usage();
        } else if (strcmp(argv[i], "--uri-file") == 0) {
            uriFile = argv[i + 1];
        } else {
            usage();
        }
    }
    if (argc - i < 2)
        usage();
    char* endX;
    char* endY;
    long x = strtol(argv[i], &endX, 10), y = strtol(argv[i + 1], &endY, 10);
    if (*endX || *endY || endX == argv[i] || endY == argv[i + 1] || x < 0 || y < 0 || x > 32767 ||
        y > 32767)
        usage();
    i += 2;

    if (uriFile)
        addUrisFrom(uriFile);
    for (int k = i; k < argc; ++k)
        addUri(argv[k], strlen(argv[k]));
    if (dataSize == 0)
        usage();

    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xdnd-drop: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(onXError);
    Window root = DefaultRootWindow(dpy);
    aAware = XInternAtom(dpy, "XdndAware", False);
    aSelection = XInternAtom(dpy, "XdndSelection", False);
    aEnter = XInternAtom(dpy, "XdndEnter", False);
    aPosition = XInternAtom(dpy, "XdndPosition", False);
    aStatus = XInternAtom(dpy, "XdndStatus", False);
    aLeave = XInternAtom(dpy, "XdndLeave", False);
    aDrop = XInternAtom(dpy, "XdndDrop", False);
    aFinished = XInternAtom(dpy, "XdndFinished", False);
    aUriList = XInternAtom(dpy, "text/uri-list", False);
    aTargets = XInternAtom(dpy, "TARGETS", False);
    aIncr = XInternAtom(dpy, "INCR", False);
    aTime = XInternAtom(dpy, "XDND_DROP_TIME", False);
    Atom action = XInternAtom(
        dpy, strcmp(actionName, "move") == 0 ? "XdndActionMove" : "XdndActionCopy", False);

    /* One X request carries at most this many bytes; leave room for the
     * ChangeProperty request's own header. */
    long maxWords = XExtendedMaxRequestSize(dpy);
    if (maxWords == 0)
        maxWords = XMaxRequestSize(dpy);
    chunkSize = (size_t)maxWords * 4 - 64;

    /* The deepest window under the point that says it takes drops. Qt marks
     * the client window, which sits inside the window manager's frame. */
    long version = 0;
    for (Window w = root, child; w != None; w = child) {
        int cx, cy;
        long v = awareVersion(w);
        if (v > 0) {
            target = w;
            version = v;
        }
        if (!XTranslateCoordinates(dpy, root, w, (int)x, (int)y, &cx, &cy, &child))
            break;
    }
    if (target == None) {
        fprintf(stderr, "xdnd-drop: no window at %ld,%ld takes drops\n", x, y);
        return 1;
    }
    if (version > OUR_VERSION)
        version = OUR_VERSION;

    /* Our side of the conversation: a small window that is never mapped, so
     * it is never under the point itself. */
    source = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(dpy, source, PropertyChangeMask);

    /* Owning a selection wants a real server time: a property change on our
     * own window reports one. */
    XChangeProperty(dpy, source, aTime, XA_STRING, 8, PropModeAppend, (unsigned char*)"", 0);
    XEvent ev;
    Time stamp = CurrentTime;
    double deadline = now() + timeout;
    while (stamp == CurrentTime) {
        if (!nextEvent(&ev, deadline)) {
            fprintf(stderr, "xdnd-drop: timeout: the X server gave no time\n");
            return 2;
        }
        if (ev.type == PropertyNotify && ev.xproperty.window == source)
            stamp = ev.xproperty.time;
    }
    XSetSelectionOwner(dpy, aSelection, source, stamp);
    if (XGetSelectionOwner(dpy, aSelection) != source) {
        fprintf(stderr, "xdnd-drop: could not own XdndSelection\n");
        return 1;
    }

    /* Enter: our version in the top byte; bit 0 clear as the one type fits
     * in the message itself. Then the position, with the action we ask for. */
    sendToTarget(aEnter, version << 24, (long)aUriList, None, None);
    sendToTarget(aPosition, 0, (x << 16) | y, (long)stamp, (long)action);

    /* Wait for the answer to the position, then for the end of the drop. The
     * target may ask for the data at any point, so requests are answered
     * throughout. */
    int dropped = 0;
    deadline = now() + timeout;
    for (;;) {
        if (!nextEvent(&ev, deadline)) {
            if (!dropped) {
                fprintf(stderr, "xdnd-drop: timeout: no XdndStatus from window 0x%lx\n", target);
                sendToTarget(aLeave, 0, 0, 0, 0);
            } else if (incrRequestor != None) {
                fprintf(stderr,
                        "xdnd-drop: timeout: window 0x%lx stopped reading the data after %zu "
                        "of %zu bytes\n",
                        incrRequestor, incrOffset, dataSize);
            } else {
                fprintf(stderr, "xdnd-drop: timeout: no XdndFinished from window 0x%lx\n", target);
            }
            return 2;
        }
        if (ev.type == SelectionRequest) {
            answerRequest(&ev.xselectionrequest);
            deadline = now() + timeout;
        } else if (ev.type == PropertyNotify) {
            continueIncr(&ev.xproperty);
            if (ev.xproperty.window == incrRequestor)
                deadline = now() + timeout;
        } else if (ev.type == ClientMessage && ev.xclient.message_type == aStatus &&
                   (Window)ev.xclient.data.l[0] == target && !dropped) {
            if (!(ev.xclient.data.l[1] & 1)) {
                sendToTarget(aLeave, 0, 0, 0, 0);
                puts("refused");
                return 3;
            }
            sendToTarget(aDrop, 0, (long)stamp, 0, 0);
            dropped = 1;
            action = (Atom)ev.xclient.data.l[4] ? (Atom)ev.xclient.data.l[4] : action;
            deadline = now() + timeout;
        } else if (ev.type == ClientMessage && ev.xclient.message_type == aFinished &&
                   (Window)ev.xclient.data.l[0] == target && dropped) {
            /* From version 5 on the target says whether it took the drop
             * after all and which action it performed. */
            if (version >= 5 && !(ev.xclient.data.l[1] & 1)) {
                fprintf(stderr, "xdnd-drop: the target turned the drop down when it came\n");
                puts("refused");
                return 3;
            }
            if (version >= 5 && ev.xclient.data.l[2])
                action = (Atom)ev.xclient.data.l[2];
            char* name = XGetAtomName(dpy, action);
            printf("accepted %s\n", name);
            XFree(name);
            XCloseDisplay(dpy);
            return 0;
        }
    }
}
