MODULE m3
  LOCAL CONST num max:=10;
  PERS string s:="a""b\\c\0Ad";

  LOCAL FUNC num f(
    num a,
    VAR num b
    \switch on
    |num off)

    VAR num c{2,3};

    FOR i FROM 1 TO 3 DO
      FOR j FROM 1 TO 2 STEP 1 DO
lab:
        b:=b+i*(j-1);
      ENDFOR
    ENDFOR
    IF a>1 THEN
      b:=1;
    ELSEIF NOT a<0 AND TRUE THEN
      b:=-2;
    ELSE
    ENDIF
    TEST a
    CASE 1,2:
      b:=3;
    DEFAULT:
      b:=4 DIV 2 MOD 3;
    ENDTEST
    WHILE b>0 OR FALSE DO
      b:=b-1;
      IF b=2 GOTO lab;
    ENDWHILE
    RETURN f(1,b\on);
  ERROR
    RAISE 2;
  ENDFUNC

  PROC q()
    q1;
  BACKWARD
    RETRY;
  ERROR
  ENDPROC
ENDMODULE
