%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Station (SYSMODULE, NOSTEPIN)
  ! nothing here holds a position
	RECORD counter
	  num value;
	ENDRECORD
  VAR num reg1:=0;
  LOCAL PERS string label:="door";

  PROC main()
    <SMT>
    start:
    reg1:=reg1 + 1;
    IF reg1 > 5 THEN
      MoveL pStart, v1000, fine, tool0;
    ELSEIF reg1 < 0 THEN
      Stop;
    ELSE
      WaitTime 0.5;
    ENDIF
    TEST reg1
    CASE 1:
      MoveJ p10, v500, z50, tool0;
    DEFAULT:
      TPWrite "other";
    ENDTEST
    FOR i FROM 1 TO 3 DO
      Incr reg1;
    ENDFOR
    WHILE reg1 < 10 DO
      Incr reg1;
    ENDWHILE
    GOTO start;
  ENDPROC

  FUNC num Twice(num x)
    RETURN 2 * x;
  ENDFUNC

  TRAP stopped
    Stop;
  ENDTRAP
ENDMODULE
