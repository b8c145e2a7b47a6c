// The display's own declarations for reading back a window's pixels.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "hosts/rtas/HostViewWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

#if JUCE_LINUX || JUCE_BSD
 #include "hosts/X11WindowCapture.h"
#endif

#include <algorithm>
#include <cstdlib>

namespace rtas_host
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// X errors are ignored rather than ending the program.
int ignoreXError (::Display*, XErrorEvent*) { return 0; }

// A bare X server has no window manager: the properties one would make exist
// here (on the framework's own connection, which stays open).
void prepareDisplayAsADesktop()
{
    // With no display connection, nothing is prepared.
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
    {
        orq::hostdisplay::nameWindowManagerAtoms (display);
        // This replaces the process-wide X error handler, and it stays installed after the window
        // is made.
        XSetErrorHandler (ignoreXError);
    }
}
#endif
} // namespace

#if JUCE_WINDOWS
// A plain window of the program's own, as a host's document window is.
struct HostViewWindow::State
{
    HWND window = nullptr;
};

HostViewWindow::HostViewWindow (int width, int height) : state (std::make_unique<State>())
{
    static const wchar_t* const className = L"ORQ RTAS host view window";
    // The class is registered once per process by a lambda-initialised static. A failed
    // registration is remembered, so every later window stays null.
    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        // The window does no handling of its own, and every message gets the default treatment.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
        windowClass.lpszClassName = className;
        return RegisterClassExW (&windowClass) != 0;
    }();
    if (! registered)
        return;

    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame { 0, 0, width, height };
    // The rectangle grows from the wanted client size to the outer frame, so the client area is
    // exactly width by height.
    AdjustWindowRect (&frame, style, FALSE);
    state->window = CreateWindowExW (0, className, L"ORQ-310", style, 0, 0, frame.right - frame.left,
                                     frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    // If creation fails, the handle stays null, and the destructor and nativeHandle both cope with
    // that.
    if (state->window != nullptr)
    {
        ShowWindow (state->window, SW_SHOW);
        UpdateWindow (state->window);
    }
}

HostViewWindow::~HostViewWindow()
{
    if (state->window != nullptr)
        DestroyWindow (state->window);
}

void* HostViewWindow::nativeHandle() const
{
    return state->window;
}
#else
struct HostViewWindow::State
{
    juce::Component window;
};

HostViewWindow::HostViewWindow (int width, int height) : state (std::make_unique<State>())
{
   #if JUCE_LINUX || JUCE_BSD
    prepareDisplayAsADesktop();
   #endif
    state->window.setOpaque (true);
    state->window.setSize (width, height);
    // Adding the component to the desktop gives it a native peer, whose handle nativeHandle
    // returns.
    state->window.addToDesktop (0);
    state->window.setVisible (true);
   #if JUCE_LINUX || JUCE_BSD
    // Mapped on the server before the view draws into its own window inside.
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        XSync (display, False);
   #endif
}

// The default destructor destroys the component, which takes its native window off the desktop.
HostViewWindow::~HostViewWindow() = default;

void* HostViewWindow::nativeHandle() const
{
    return state->window.getWindowHandle();
}
#endif

void HostViewWindow::dispatchWindowMessages()
{
   #if JUCE_WINDOWS
    MSG message {};
    // Every queued message for this thread's windows is handled, without waiting for more. On
    // other platforms this does nothing.
    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE) != 0)
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
   #endif
}

Picture HostViewWindow::capture (int width, int height)
{
    Picture picture;
   #if JUCE_LINUX || JUCE_BSD
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        picture = pictureOf (orq::hostdisplay::captureWindow (display, (::Window) nativeHandle(), width, height));
   #elif JUCE_WINDOWS
    // What the screen shows there: the view's own window sits in this one.
    auto* window = static_cast<HWND> (nativeHandle());
    POINT origin {};
    // The client origin (0,0) converted to screen coordinates is where the copy starts. Because
    // the screen itself is read, anything covering the window is captured too.
    ClientToScreen (window, &origin);
    HDC screen = GetDC (nullptr);
    HDC memory = CreateCompatibleDC (screen);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The bitmap data stays owned by the bitmap, so the pixels are copied out before DeleteObject.
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        // If the copy fails, the picture is left with width 0 and no pixels.
        if (BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != 0)
        {
            picture.width = width;
            picture.height = height;
            const auto* rows = static_cast<const uint32_t*> (bits);
            for (int i = 0; i < width * height; ++i)
                picture.pixels.push_back (0xFF000000u | (rows[i] & 0xFFFFFF));
        }
        // The bitmap is swapped out of the memory context before it is deleted, as GDI requires.
        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
   #endif
    return picture;
}

Picture pictureOf (const juce::Image& image)
{
    Picture picture;
    if (! image.isValid())
        return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back (image.getPixelAt (x, y).getARGB());
    return picture;
}

int countDifferingPixels (const Picture& a, const Picture& b, int tolerance)
{
    // Different sizes count as the larger area: 10x10 against 20x5 gives 100.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return std::max (a.width * a.height, b.width * b.height);
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (const int shift : { 0, 8, 16 })
            if (std::abs (int ((a.pixels[i] >> shift) & 0xFF) - int ((b.pixels[i] >> shift) & 0xFF)) > tolerance)
            {
                ++differing;
                break;
            }
    return differing;
}

bool writePng (const Picture& picture, const std::string& path)
{
    // An empty picture writes nothing and gives false.
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    // The image has no alpha channel, so the alpha of each colour is dropped.
    juce::Image image (juce::Image::RGB, picture.width, picture.height, false);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixelAt (x, y, juce::Colour (picture.pixels[size_t (y * picture.width + x)]));

    const juce::File file (juce::String::fromUTF8 (path.c_str()));
    // The old file is removed first, since a JUCE file output stream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace rtas_host
