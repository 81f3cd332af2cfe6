/*
 * Declares the builder that fills a scene with the start screen.
 */
#pragma once

class Scene;

void BuildStartScreen(Scene& scene);
