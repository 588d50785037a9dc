// The bare SDL2 program the engine is measured against: opens a window, draws the street workload and
// says when its first frame is shown ("--frames N" draws more).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bare_sprites.h"

// Initialises SDL, opens a 1024x576 window with a vsync renderer, and lets one BareStreet draw as
// many frames as --frames asks for, at least one.
int main(int argc, char** argv) {
    int frames = 1;
    for (int index = 1; index + 1 < argc; ++index) {
        // The value is the next argument, hence the loop's stop one short of argc; atoi gives 0
        // for text that is no number, which is raised to 1.
        if (std::strcmp(argv[index], "--frames") == 0) frames = std::max(1, std::atoi(argv[index + 1]));
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare program: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 576,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare program: %s\n", SDL_GetError());
        return 1;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    {
        // The inner block destroys the street, and its texture with it, before the renderer that
        // made the texture.
        sprout::bench::BareStreet street(renderer, width, height);
        for (int frame = 0; frame < frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            street.frame(frame, [] { return 0.0; });
            if (frame == 0) {
                std::printf("first frame shown\n");
                // Stdout to a pipe is block-buffered: without the flush, a program waiting for
                // this line would get it only at exit.
                std::fflush(stdout);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
