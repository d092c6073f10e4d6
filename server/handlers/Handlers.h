/*
 * Declares one registration function for each family of messages. Handlers may keep a reference to
 * the context they are registered with, so it must live as long as they can be called.
 */
#pragma once

class Dispatcher;
struct ServerContext;

// Each family of messages registers its handlers here.
void registerSessionHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerLanguageHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerAuthHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerChatHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerStatisticsHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerProfileHandlers(Dispatcher& dispatcher, ServerContext& context);
void registerWorldHandlers(Dispatcher& dispatcher, ServerContext& context);
